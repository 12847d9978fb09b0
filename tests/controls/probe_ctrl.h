#pragma once
// A control derived from CKesCtrl the way a descendant is, which writes down
// every virtual handler the framework calls, so that the framework's window
// procedure can be checked on its own.
#include <kestro/kes_ctrl.h>

#include <initializer_list>
#include <string>
#include <vector>

// Handles as the probe writes them: "%#llx".
unsigned long long Number(const void* handle);

class ProbeCtrl : public CKesCtrl {
public:
    // Creates the window of class `className` at `rect` with the given event
    // codes in the handler table.
    static ProbeCtrl* Create(HWND parent, const char* className, RECT rect, unsigned short id,
                             std::initializer_list<WORD> codes);
    ~ProbeCtrl() override;

    using CKesCtrl::mConstruct;
    using CKesCtrl::mPostOwnerEvent;
    using CKesCtrl::mSendOwnerEvent;

    void SetGeometry(RECT rect);
    void SetCodes(std::initializer_list<WORD> codes);

    int Focused() const { return focused_; }
    int PointerInside() const { return pointerInside_; }
    int Enabled() const { return enabled_; }
    unsigned short Id() const { return id_; }
    UINT HandlerCount() const { return handlerCount_; }
    const OwnerHandler* Handlers() const { return handlers_; }

    std::vector<std::string> calls;

protected:
    void OnPaint(HWND window) override;
    void OnLButtonDown(UINT keys, POINT* point) override;
    void OnRButtonDown(UINT keys, POINT* point) override;
    void OnLButtonUp(UINT keys, POINT* point) override;
    void OnRButtonUp(UINT keys, POINT* point) override;
    void OnLButtonDblClk(UINT keys, POINT* point) override;
    void OnRButtonDblClk(UINT keys, POINT* point) override;
    void OnMouseMove(UINT keys, POINT* point) override;
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnEnable(BOOL enabled) override;
    void OnVScroll(UINT code, UINT position, HWND scrollBar) override;
    void OnHScroll(UINT code, UINT position, HWND scrollBar) override;
    void OnDropFiles(HDROP drop) override;

private:
    void Mouse(const char* name, UINT keys, const POINT* point);
    void Record(const char* format, ...);
};
