#pragma once
// Dialogs from resource templates, modal or modeless, with hooks for
// initialisation, OK, cancel, commands and any other message, and data
// exchange between controls and members.
#include <windows.h>

#include "platform/ansi_string.h"
#include "platform/window_object.h"

class DataExchange {
public:
    DataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}
    bool Saving() const { return saving_; }

    // Edit (or any window) text.
    void Text(int id, AnsiString& value);
    // Edit text as a decimal number; on save, text that is not a number fails
    // the exchange (Failed() becomes true) and leaves value unchanged.
    void Number(int id, int& value);
    // Check box: 0 unchecked, 1 checked, 2 indeterminate.
    void Check(int id, int& value);
    // Radio group starting at firstId (the control with WS_GROUP) and running
    // until the next WS_GROUP control: index of the checked button, -1 none.
    void Radio(int firstId, int& index);
    // Selection index of a combo box or a list box, -1 none.
    void ComboIndex(int id, int& index);
    void ListIndex(int id, int& index);

    bool Failed() const { return failed_; }

private:
    HWND dialog_;
    bool saving_;
    bool failed_ = false;
};

class Dialog : public WindowObject {
public:
    // templateId names a dialog resource of `instance` (null: the program).
    explicit Dialog(UINT templateId, HWND parent = nullptr, HINSTANCE instance = nullptr);
    ~Dialog() override;

    // Runs the dialog modally; returns the EndDialog result, or -1 when the
    // template could not be loaded.
    INT_PTR DoModal();
    // Creates the dialog modeless; returns false when it could not be created.
    bool Create(HWND parent = nullptr);
    void EndDialog(INT_PTR result);
    void DestroyWindow();

    // Moves data between the controls and the members: save = true reads the
    // controls. Returns false when the exchange failed.
    bool UpdateData(bool save = true);

    HWND GetDlgItem(int id) const { return ::GetDlgItem(GetSafeHwnd(), id); }
    AnsiString GetItemText(int id) const;
    void SetItemText(int id, const char* text) const;
    HWND Parent() const { return parent_; }

protected:
    // Default: exchanges data into the controls; returns TRUE to let the
    // system set the focus, FALSE when the hook set it itself.
    virtual BOOL OnInitDialog();
    // Default: UpdateData(true), and EndDialog(IDOK) when that succeeds.
    virtual void OnOK();
    // Default: EndDialog(IDCANCEL).
    virtual void OnCancel();
    // WM_COMMAND other than IDOK/IDCANCEL; return true when handled.
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    // Every message before the default handling; return true when handled,
    // with *result the dialog procedure's value.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
    virtual void DoDataExchange(DataExchange& exchange);
    // Called after the window is destroyed (modeless dialogs may delete
    // themselves here).
    virtual void OnDestroyed() {}

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    UINT templateId_;
    HWND parent_;
    HINSTANCE instance_;
    bool modal_ = false;
};
