/*
 * Ties a tool to its frame window and to the launcher. KitFrameProc finds the KitTool through the
 * window's user data and passes messages to FrameMessage. FrameMessage handles layout, activation
 * and focus, menus and the common commands, and leaves the rest to the tool's hooks: children,
 * items, import, export, search and saving. window_ is set at WM_NCCREATE and cleared at
 * WM_NCDESTROY. Accelerators and bitmaps outlive a single window, and dialogs run while the site's
 * busy flag is held.
 */
#include "kit/window/kit_tool.h"

#include <cstdio>

#include "almanook_sdk/search.h"
#include "almanook_sdk/tool_files.h"
#include "almanook_sdk/tool_site.h"
#include "kit/shell/shell_calls.h"
#include "kit/window/window_placement.h"

LRESULT CALLBACK KitFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

constexpr char kFrameClass[] = "AlmanookToolKitFrame";
// Posted to the window when it became active: the re-reading runs after the
// activation is through.
constexpr UINT kActivatedLater = WM_APP + 0x61;

// The pointer is stored at WM_NCCREATE and reset to 0 at WM_NCDESTROY, so it is null outside the
// window's life.
KitTool* ToolOfWindow(HWND window) { return reinterpret_cast<KitTool*>(GetWindowLongPtrA(window, GWLP_USERDATA)); }

bool IsTextField(HWND window) {
    char name[16] = "";
    return window && GetClassNameA(window, name, sizeof name) && lstrcmpiA(name, "Edit") == 0;
}

// A text field's own typing comes first while it can be undone; otherwise
// the tool's last delete or change.
bool FieldCanUndo(HWND focus) { return IsTextField(focus) && SendMessageA(focus, EM_CANUNDO, 0, 0); }

// The class may already be registered by another tool thread of this module. Both an earlier
// registration and losing a race to register count as success.
bool RegisterFrameClass() {
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(KitModule(), kFrameClass, &existing)) return true;
    WNDCLASSEXA frame = {};
    frame.cbSize = sizeof frame;
    frame.lpfnWndProc = &KitFrameProc;
    frame.hInstance = KitModule();
    frame.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    frame.lpszClassName = kFrameClass;
    return RegisterClassExA(&frame) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// Splits at the last backslash or slash: "C:\data\a.ics" gives "a.ics", and a path with neither
// comes back whole.
std::string FileNameOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The handle of the module that holds this code, found from a function's address. The reference
// count is left unchanged, so there is nothing to free.
HINSTANCE KitModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&KitModule), &module);
    return module;
}

// CreateToolWindow passes the tool as the creation parameter, and window_ is set here before
// CreateWindowExA returns, so creation messages already reach FrameMessage. Messages that come
// before WM_NCCREATE, or after WM_NCDESTROY cleared window_, go to DefWindowProcA.
LRESULT CALLBACK KitFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<KitTool*>(create->lpCreateParams)->window_ = window;
    }
    KitTool* tool = ToolOfWindow(window);
    if (!tool || tool->window_ != window) return DefWindowProcA(window, message, wParam, lParam);
    return tool->FrameMessage(message, wParam, lParam);
}

KitTool::KitTool(KitToolInfo info) : info_(std::move(info)) {}

// Accelerator tables are not freed here; ReleaseWindowResources frees them.
KitTool::~KitTool() {
    if (uiFont_) DeleteObject(uiFont_);
    if (buttonImage_) DeleteObject(buttonImage_);
    if (buttonMask_) DeleteObject(buttonMask_);
}

// Bitmaps are loaded on the first call that has resources for them and kept until the destructor,
// so later calls hand out the same handles.
ToolDescription KitTool::Describe(ToolId id, const std::string& name) {
    ToolDescription description;
    description.id = id;
    description.name = name;
    description.versionMajor = info_.versionMajor;
    description.versionMinor = info_.versionMinor;
    description.releaseNotes = info_.releaseNotes;
    HINSTANCE library = KitModule();
    if (!buttonImage_ && info_.buttonImageResource)
        buttonImage_ = LoadBitmapA(library, MAKEINTRESOURCEA(info_.buttonImageResource));
    if (!buttonMask_ && info_.buttonMaskResource)
        buttonMask_ = LoadBitmapA(library, MAKEINTRESOURCEA(info_.buttonMaskResource));
    // The launcher wants both or neither.
    if (buttonImage_ && buttonMask_) {
        description.buttonImage = buttonImage_;
        description.buttonMask = buttonMask_;
    }
    return description;
}

const char* KitTool::DisplayName() { return info_.displayName.c_str(); }

// Context 0 with empty text is the capability question. Otherwise the context points to a search
// job, and hits go into hits_, where ShowSearchHit finds them by index later. The answer is 0 in
// both of these cases.
ContractValue KitTool::Query(ContractValue context, const char* text) {
    if (context == 0) {
        return text && text[0] == '\0' ? info_.searchCapability : 0;
    }
    const auto& job = *reinterpret_cast<const SearchJobRecord*>(context);
    SearchRun run(job, text ? text : "", hits_);
    // A key of nothing but spaces finds nothing.
    if (job.target == kSearchKeyword && SearchKeyFromAnsi(run.AnsiKey()).Empty()) return 0;
    Search(run);
    return 0;
}

// Order of creation: the class, the stored place, the menu and then the window. A menu that no
// window took is destroyed here.
HWND KitTool::CreateToolWindow() {
    if (!RegisterFrameClass()) return nullptr;
    ToolWindowPlace place = ReadToolWindowPlace(Site(), info_.defaultSize, info_.minimumSize);
    HMENU menu = BuildToolMenuBar(info_.displayName, info_.ownCommands);
    const RECT& r = place.rect;
    HWND window = CreateWindowExA(0, kFrameClass, info_.displayName.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, menu, KitModule(), this);
    if (!window) {
        DestroyMenu(menu);
        window_ = nullptr;
        return nullptr;
    }
    // Each table is built only once and kept across windows, until ReleaseWindowResources.
    if (!keys_) keys_ = BuildToolAccelerators(false, info_.ownCommands);
    if (!textFieldKeys_) textFieldKeys_ = BuildToolAccelerators(true, info_.ownCommands);
    if (!CreateChildren(window)) {
        DestroyWindow(window);
        return nullptr;
    }
    // The children exist only after CreateWindowExA returned, so they get their first layout here
    // from the client size.
    RECT client;
    GetClientRect(window, &client);
    LayoutChildren(client.right, client.bottom);
    // WM_SETFOCUS hands focus to this field when the frame first gets focus.
    focusWhenInactive_ = FirstFocus();
    // The SDK shows the window normally; a window left maximised is
    // maximised once it shows.
    if (place.maximised) PostMessageA(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    return window;
}

void KitTool::OpenSettings(HWND owner) {
    // From TM_OPENSETTINGS: the SDK holds the busy flag.
    RunSettings(owner ? owner : window_);
}

// An index that hits_ cannot find, or a call while no window exists, does nothing.
void KitTool::ShowSearchHit(size_t index) {
    SearchHitTarget target;
    if (!window_ || !hits_.Find(index, &target)) return;
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    SetForegroundWindow(window_);
    ShowItem(target);
}

// Runs only while a window is open; closing the window stored its place already in WM_CLOSE.
void KitTool::OnQuit() {
    if (!window_) return;
    SaveAtQuit();
    WriteToolWindowPlace(Site(), window_);
}

void KitTool::OnThreadEnd() {
    ReleaseWindowResources();
    // Fails while another tool thread of this library still has a window.
    UnregisterClassA(kFrameClass, KitModule());
}

// The handles are nulled so that the next CreateToolWindow builds new tables.
void KitTool::ReleaseWindowResources() {
    if (keys_) DestroyAcceleratorTable(keys_);
    if (textFieldKeys_) DestroyAcceleratorTable(textFieldKeys_);
    keys_ = textFieldKeys_ = nullptr;
}

// Acts only on keyboard messages for this window or its children. A focused text field uses the
// table built with true instead of the frame's table.
bool KitTool::PreTranslateMessage(MSG& message) {
    if (!window_ || !(message.hwnd == window_ || IsChild(window_, message.hwnd))) return false;
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
    HWND focus = GetFocus();
    HACCEL keys = IsTextField(focus) ? textFieldKeys_ : keys_;
    if (keys && TranslateAcceleratorA(window_, keys, &message)) return true;
    // Tab moves between the window's fields, unless the field takes tabs
    // itself (a text area); Ctrl+Tab moves on from there too.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && focus) {
        // Ctrl+Tab always moves on; Shift+Tab moves backwards. The Tab key is swallowed even when
        // there is no next field.
        bool control = GetKeyState(VK_CONTROL) < 0;
        LRESULT wants = SendMessageA(focus, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&message));
        if (control || !(wants & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
            HWND next = GetNextDlgTabItem(window_, focus, GetKeyState(VK_SHIFT) < 0);
            if (next) SetFocus(next);
            return true;
        }
    }
    return false;
}

bool KitTool::WindowMessage(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

// WindowMessage sees every message first, and when it returns true its result is used and nothing
// below runs.
LRESULT KitTool::FrameMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (WindowMessage(message, wParam, lParam, &result)) return result;
    switch (message) {
    case WM_SIZE:
        // A minimised window reports a zero size, so layout is skipped and the children keep their
        // sizes.
        if (wParam != SIZE_MINIMIZED) LayoutChildren(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = info_.minimumSize.cx;
        limits->ptMinTrackSize.y = info_.minimumSize.cy;
        return 0;
    }
    case WM_ACTIVATE:
        // The focused child is remembered on deactivation so that WM_SETFOCUS can return focus to
        // it later.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) focusWhenInactive_ = focus;
            WindowDeactivated();
        } else {
            PostMessageA(window_, kActivatedLater, 0, 0);
        }
        return 0;
    case WM_SETFOCUS:
        if (focusWhenInactive_ && IsWindow(focusWhenInactive_)) SetFocus(focusWhenInactive_);
        return 0;
    case kActivatedLater:
        WindowActivated();
        return 0;
    case WM_COMMAND:
        // lParam 0 marks a menu item, an accelerator, or a command sent from outside with its id.
        if (lParam == 0) {
            RunCommand(LOWORD(wParam));
            return 0;
        }
        if (reinterpret_cast<HWND>(lParam) == filterEdit_ && filterEdit_ && HIWORD(wParam) == EN_CHANGE) {
            FilterChanged();
            return 0;
        }
        break;
    case WM_INITMENUPOPUP:
        // A nonzero HIWORD marks the window menu, which is left alone.
        if (!HIWORD(lParam)) UpdateMenu(reinterpret_cast<HMENU>(wParam));
        return 0;
    // The background is filled, and once painting ends the children covering that area are
    // redrawn.
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
        RECT area = paint.rcPaint;
        EndPaint(window_, &paint);
        RepaintChildren(area);
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        // Only the filter label gets the button-face background.
        if (reinterpret_cast<HWND>(lParam) == filterLabel_) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_CLOSE:
        // The user closes the window while the tool keeps running.
        if (!SaveBeforeClose()) return 0;
        // The place is stored while the window still exists, because it is read from the live
        // window.
        WriteToolWindowPlace(Site(), window_);
        DestroyWindow(window_);
        return 0;
    case WM_DESTROY:
        // The children go away with the frame, so the stored handles are cleared to keep them from
        // being used again.
        DestroyChildren();
        filterEdit_ = filterLabel_ = nullptr;
        focusWhenInactive_ = nullptr;
        break;
    case WM_NCDESTROY: {
        // The handle is copied because window_ is cleared first. With the user data reset, any
        // later message falls through to DefWindowProcA in KitFrameProc.
        HWND window = window_;
        window_ = nullptr;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        return DefWindowProcA(window, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

// The launcher repaints tool windows when the holidays changed, and the
// frame is covered by its children: what the frame repaints, its children
// repaint too.
void KitTool::RepaintChildren(const RECT& area) {
    // Child rectangles come in screen coordinates and are mapped into the frame's client area
    // before comparing them with the painted area; hidden children are skipped.
    for (HWND child = GetWindow(window_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT rect, overlap;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
        if (IntersectRect(&overlap, &rect, &area))
            RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void KitTool::UpdateMenu(HMENU popup) {
    const int count = GetMenuItemCount(popup);
    for (int position = 0; position < count; ++position) {
        UINT id = GetMenuItemID(popup, position);
        // Separators report id 0 and submenus report -1, so neither is touched.
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        bool enabled;
        switch (id) {
        // Undo is enabled by a text field's own undo or by the tool's undo, in the same order that
        // RunUndo tries them.
        case kCommandUndo: enabled = FieldCanUndo(GetFocus()) || undo_.Available(); break;
        case kCommandExport: enabled = ItemCount() > 0; break;
        case kCommandClose:
        case kCommandSettings:
        case kCommandHelp:
        case kCommandAbout: enabled = true; break;
        // Commands of the tool's own ask the tool; the fixed commands above are always enabled.
        default: enabled = CommandEnabled(static_cast<int>(id)); break;
        }
        EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void KitTool::RunCommand(int id) {
    switch (id) {
    case kCommandImport: RunImport(); return;
    case kCommandExport: RunExport(); return;
    // Posting WM_CLOSE sends Esc through the same save-before-close path as the window's close
    // button.
    case kCommandClose: PostMessageA(window_, WM_CLOSE, 0, 0); return;
    case kCommandUndo: RunUndo(); return;
    case kCommandSettings: {
        BusyScope busy(Site());
        RunSettings(window_);
        return;
    }
    case kCommandHelp: {
        std::string page = ProgramFolder() + "help\\index.html";
        std::string address = "file:///" + page;
        for (char& c : address)
            if (c == '\\') c = '/';
        if (!info_.helpAnchor.empty()) address += "#" + info_.helpAnchor;
        if (!OpenWithShell(window_, address) && !OpenWithShell(window_, page))
            Ask("ヘルプを開けませんでした。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    case kCommandAbout: ShowAbout(); return;
    case kCommandFind:
        // The filter field gets focus with its text selected, and the tool's Command still runs
        // for the id.
        if (filterEdit_) {
            SetFocus(filterEdit_);
            SendMessageA(filterEdit_, EM_SETSEL, 0, -1);
        }
        Command(id);
        return;
    default:
        // Each of the tool's own commands checks CommandEnabled, the same check the menu uses, so
        // an accelerator for a greyed item does nothing.
        if (CommandEnabled(id)) Command(id);
        return;
    }
}

void KitTool::RunUndo() {
    HWND focus = GetFocus();
    if (FieldCanUndo(focus)) {
        SendMessageA(focus, EM_UNDO, 0, 0);
        return;
    }
    if (!undo_.Available()) return;
    if (!undo_.Run()) Ask("元に戻せませんでした。", MB_OK | MB_ICONEXCLAMATION);
}

void KitTool::RunImport() {
    std::vector<std::string> files = ChooseImportFiles(ImportTypes());
    if (files.empty()) return;
    ImportCount count;
    std::string problems;
    for (const std::string& path : files) {
        std::string bytes, problem;
        // Each file is read on its own, and a file that fails is listed and skipped.
        // ImportFinished runs once after all the files, even when nothing was taken in.
        if (!ReadTextFile(path, &bytes)) {
            problems += "「" + FileNameOf(path) + "」を読めませんでした。\n";
            continue;
        }
        if (!ImportFile(path, bytes, &count, &problem)) problems += "「" + FileNameOf(path) + "」: " + problem + "\n";
    }
    ImportFinished(count);
    // A plain import that only added items ends without a message; updates or problems show the
    // summary.
    if (problems.empty() && count.updated == 0) return;
    char summary[160];
    // The count shown is added plus updated, with the updated ones named again in brackets, using
    // the tool's word for an item.
    std::snprintf(summary, sizeof summary, "%u件を取り込みました（うち%u件は同じ%sを更新しました）。",
                  static_cast<unsigned>(count.added + count.updated), static_cast<unsigned>(count.updated),
                  info_.itemWord.c_str());
    std::string text = summary;
    if (!problems.empty()) text += "\n\n" + problems;
    Ask(text, MB_OK | (problems.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

void KitTool::RunExport() {
    const size_t items = ItemCount();
    if (items == 0) {
        Ask("エクスポートする" + info_.itemWord + "がありません。", MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool selectionOnly = HasSelection();
    // The question is asked only when there is a selection and more than one item. Cancel stops,
    // Yes exports the selection and No exports everything.
    if (selectionOnly && items > 1) {
        int answer = Ask("選んだ" + info_.itemWord + "だけをエクスポートしますか？\n「いいえ」を選ぶと、すべての" +
                             info_.itemWord + "をエクスポートします。",
                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        selectionOnly = answer == IDYES;
    }
    Export(selectionOnly);
}

void KitTool::ShowAbout() {
    char version[64];
    // Both numbers print as four hex digits: major 1 and minor 0x20 give "Ver. 0001.0020".
    std::snprintf(version, sizeof version, "Ver. %04x.%04x", info_.versionMajor, info_.versionMinor);
    std::string text = info_.displayName + "  " + version;
    // An empty line separates the title line from the release notes when there are any.
    if (!info_.releaseNotes.empty()) text += "\n";
    for (const std::string& line : info_.releaseNotes) text += "\n" + line;
    Ask(text, MB_OK | MB_ICONINFORMATION);
}

// Goes through the site's message box, owned by the tool's window, and returns the button the user
// pressed.
int KitTool::Ask(const std::string& text, UINT type) {
    return Site().ShowMessageBox(window_, text.c_str(), info_.displayName.c_str(), type);
}

HFONT KitTool::UiFont() {
    if (!uiFont_) {
        // Made once and freed in the destructor. If creation fails, the stock GUI font is returned
        // instead, and that one is never deleted.
        uiFont_ = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "ＭＳ Ｐゴシック");
    }
    return uiFont_ ? uiFont_ : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void KitTool::CreateFilterBox(HWND parent, int id) {
    // Both windows start at zero size until PlaceFilterBox. FrameMessage recognises the edit by
    // its handle, not by `id`.
    filterLabel_ = CreateWindowExA(0, "STATIC", "検索:", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, 0, 0, 0, 0, parent,
                                   nullptr, KitModule(), nullptr);
    filterEdit_ = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                                  0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), KitModule(),
                                  nullptr);
    SendMessageA(filterLabel_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
    SendMessageA(filterEdit_, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
}

// Fixed height 22 with a label 36 wide. Width 200 gives the edit the position left+36 and the
// width 164, and a width up to 36 gives it width 0. The return value is the height for the
// caller's own layout.
int KitTool::PlaceFilterBox(int left, int top, int width) {
    constexpr int kHeight = 22, kLabel = 36;
    if (filterLabel_) MoveWindow(filterLabel_, left, top, kLabel, kHeight, TRUE);
    if (filterEdit_) MoveWindow(filterEdit_, left + kLabel, top, width > kLabel ? width - kLabel : 0, kHeight, TRUE);
    return kHeight;
}

SearchKey KitTool::FilterKey() const {
    if (!filterEdit_) return SearchKey("");
    int length = GetWindowTextLengthA(filterEdit_);
    // One byte more than the length for the terminator, then cut to the count of bytes actually
    // copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(filterEdit_, text.data(), length + 1)));
    return SearchKeyFromAnsi(text);
}

std::vector<std::string> KitTool::ChooseImportFiles(const FileTypes& types) {
    // The busy flag is held for as long as the dialog is open, as the dialog functions require.
    BusyScope busy(Site());
    return ChooseFilesToOpen(window_, "インポート", types, true);
}

std::string KitTool::ChooseExportFile(const FileTypes& types, const std::string& suggestedName,
                                      const std::string& extension) {
    BusyScope busy(Site());
    return ChooseFileToSave(window_, "エクスポート", types, suggestedName, extension);
}

std::string KitTool::ChooseExportFolder(const std::string& title) {
    BusyScope busy(Site());
    // The picker starts in the documents folder, or gets "" as its start when the shell knows
    // none.
    return ChooseFolder(window_, title, DocumentsFolder());
}
