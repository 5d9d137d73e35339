/*
 * Answers screen readers for controls that were given a name, a description or the unheard mark.
 * The first such setting attaches AccessibleProc in front of the control and creates a shared
 * record of texts; later settings write into that same record. When WM_GETOBJECT asks for the
 * client object, the system's standard object is created, wrapped in an AnnotatedAccessible that
 * shares the record, and turned into the message's result. Libraries and COM wait for that first
 * request, and EndAccessible has to run on the thread that handled it, since COM is started and
 * ended per thread.
 */
#include "accessible.h"

// clang-format off
#include <windows.h>  // before the other Windows headers, which need its types
// clang-format on
#include <oleacc.h>

#include <memory>
#include <string>

#include "front_proc.h"
#include "utf16.h"

namespace win32 {
namespace {

// One record per control, written by the setters and read through a const pointer by the objects
// handed out. An empty string doubles as "not set", so a form cannot force an empty name onto a
// control.
struct AccessibleTexts {
    std::wstring name;         // empty: the system's own name
    std::wstring description;  // empty: none
    bool unheard = false;      // a reader passes over it: its state says it is invisible
};

// A function of a loaded library as the type it has, or null.
template <typename Pointer>
Pointer Function(HMODULE library, const char* name) {
    // A library that failed to load gives null for each of its functions, so callers test the
    // function pointers alone.
    if (library == nullptr) return nullptr;
    // The step through void (*)() is the form compilers accept without a warning when one function
    // pointer type is cast to another. The type asked for must match the real signature, as
    // nothing checks it at run time.
    return reinterpret_cast<Pointer>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// COM and the accessibility libraries, loaded when first needed: a start that no screen reader
// asks about loads none of them (under Wine each library costs its loading at start-up).
struct Libraries {
    // decltype does not evaluate its operand, so naming these functions here takes only their
    // types and makes no import of them; the addresses come from GetProcAddress in Loaded.
    decltype(&CoInitializeEx) initialize = nullptr;
    decltype(&CoUninitialize) uninitialize = nullptr;
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) allocString = nullptr;
};

const Libraries& Loaded() {
    // The static's initializer runs once, even with several threads calling. A library that could
    // not be loaded then is not tried again: its pointers stay null for the life of the process.
    // The modules are not freed here, which keeps the pointers usable.
    static const Libraries libraries = [] {
        const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        Libraries loaded;
        loaded.initialize = Function<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
        loaded.uninitialize = Function<decltype(&CoUninitialize)>(ole32, "CoUninitialize");
        loaded.createStandard =
            Function<decltype(&CreateStdAccessibleObject)>(oleacc, "CreateStdAccessibleObject");
        loaded.lresultFromObject =
            Function<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
        loaded.allocString = Function<decltype(&SysAllocString)>(oleaut32, "SysAllocString");
        return loaded;
    }();
    return libraries;
}

// The type is tested before lVal is read because VARIANT is a union. CHILDID_SELF is 0 and means
// the control itself; another number means an element inside it, whose properties must stay the
// system's.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Hands the caller a new BSTR, which the caller frees. allocString is called unchecked: objects
// that get here exist only after AnswerGetObject has found it non-null.
HRESULT Give(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = Loaded().allocString(text.c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's object for a control, with the name and description the form gave it. Every
// other property and action is the system's.
class AnnotatedAccessible final : public IAccessible {
public:
    // Takes over the caller's reference to `system` without an AddRef; the destructor gives it
    // back.
    AnnotatedAccessible(IAccessible* system, std::shared_ptr<const AccessibleTexts> texts)
        : system_(system), texts_(std::move(texts)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *out = static_cast<IAccessible*>(this);
            // A pointer handed out through QueryInterface carries a reference of its own, which
            // the receiver releases.
            AddRef();
            return S_OK;
        }
        // The window behind it (IOleWindow) and the rest are the system object's.
        return system_->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local because references_ must not be read again:
        // once this reference is gone, another thread's Release may already have deleted the
        // object.
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argument) override {
        return system_->Invoke(id, iid, locale, flags, params, result, exception, argument);
    }

    // IAccessible: the two texts from the form, the rest from the system.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        // The form's name answers only for the control itself and only when set. With an empty
        // name, or for a child element, the system's answer goes out unchanged.
        if (IsSelf(child) && !texts_->name.empty()) return Give(texts_->name, name);
        return system_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && !texts_->description.empty()) {
            return Give(texts_->description, description);
        }
        return system_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return system_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** dispatch) override {
        return system_->get_accChild(child, dispatch);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return system_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = system_->get_accState(child, state);
        // The bit is added only to a state the system delivered as an integer; with a failure or
        // another type, lVal holds nothing to add to. A focusable control's 0x00100000 becomes
        // 0x00108000, so the system's other bits survive.
        if (SUCCEEDED(result) && IsSelf(child) && texts_->unheard && state->vt == VT_I4) {
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return system_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return system_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

private:
    // Private, so that the object can be neither put on the stack nor deleted from outside:
    // Release is the one way to end it.
    ~AnnotatedAccessible() { system_->Release(); }

    IAccessible* system_;
    // Shared ownership keeps the record alive for a reader that still holds the object after the
    // control's entry is gone.
    std::shared_ptr<const AccessibleTexts> texts_;
    // Starts at 1 for the creator, who must call Release once; LONG is the type the Interlocked
    // functions work on.
    LONG references_ = 1;
};

// The object for `hwnd`'s client object, over the system's own, that gives `texts`; 0 for any
// other object, which the system answers.
LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam,
                        const std::shared_ptr<const AccessibleTexts>& texts) {
    // Only the low 32 bits are compared. OBJID_CLIENT is the negative LONG 0xFFFFFFFC, and in a
    // 64-bit process lParam may carry it with or without the sign extended; a comparison at full
    // width could miss it.
    if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return 0;
    const Libraries& loaded = Loaded();
    // Checked before anything is created, so a missing function leaves nothing to undo and the
    // control answers as if it had no texts.
    if (loaded.createStandard == nullptr || loaded.lresultFromObject == nullptr ||
        loaded.allocString == nullptr) {
        return 0;
    }
    IAccessible* system = nullptr;
    if (FAILED(loaded.createStandard(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                     reinterpret_cast<void**>(&system)))) {
        return 0;
    }
    // The wrapper now owns `system`, which therefore needs no Release here.
    auto* annotated = new AnnotatedAccessible(system, texts);
    const LRESULT result = loaded.lresultFromObject(__uuidof(IAccessible), wParam, annotated);
    annotated->Release();  // the result holds its own reference
    return result;
}

// The controls with texts, which the objects handed out share and may outlive.
FrontProcs<std::shared_ptr<AccessibleTexts>>& Controls() {
    static FrontProcs<std::shared_ptr<AccessibleTexts>> controls;
    return controls;
}

bool g_comTried = false;
bool g_comStarted = false;

LRESULT CALLBACK AccessibleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* entry = Controls().Find(hwnd);
    if (message == WM_GETOBJECT && entry != nullptr) {
        // The flag is set before the attempt, so COM is started at most once until EndAccessible,
        // even if the attempt fails. S_FALSE, for a thread where COM already runs, counts as
        // started too, because it also has to be matched by a CoUninitialize.
        if (!g_comTried) {
            g_comTried = true;
            g_comStarted = Loaded().initialize != nullptr &&
                           SUCCEEDED(Loaded().initialize(nullptr, COINIT_APARTMENTTHREADED));
        }
        // Zero means "not answered here": the message then goes on to the next procedure below, as
        // all other messages do.
        if (const LRESULT answer = AnswerGetObject(hwnd, wParam, lParam, entry->data)) {
            return answer;
        }
    }
    return Controls().Next(hwnd, message, wParam, lParam);
}

// Finds the control's record or attaches the procedure with an empty one, so a control is attached
// once however many texts it is given.
AccessibleTexts& TextsOf(HWND hwnd) {
    if (auto* entry = Controls().Find(hwnd)) return *entry->data;
    Controls().Attach(hwnd, AccessibleProc, std::make_shared<AccessibleTexts>());
    return *Controls().Find(hwnd)->data;
}

}  // namespace

void SetAccessibleText(HWND hwnd, AccText which, std::string_view text) {
    AccessibleTexts& texts = TextsOf(hwnd);
    (which == AccText::Name ? texts.name : texts.description) = Widen(text);
}

void SetUnheard(HWND hwnd) { TextsOf(hwnd).unheard = true; }

void EndAccessible() {
    // g_comStarted is tested first, so a run in which no reader asked does not load the libraries
    // just to shut down. COM that failed to start is not ended, which keeps the calls balanced.
    if (g_comStarted && Loaded().uninitialize != nullptr) Loaded().uninitialize();
    // With both flags cleared, a later WM_GETOBJECT would start COM afresh.
    g_comTried = g_comStarted = false;
}

}  // namespace win32
