#pragma once
// System libraries that only later windows need (the common dialogs, the
// shell, OLE pictures, the password hash) are bound when one of their
// functions is first called, not when the module starts: a module that links
// one of the lazy_* object libraries below gets, for each function listed
// there, the import slot the compiler calls through (__imp_<name>) filled
// with a first-call stub instead of the loader's entry. The callers keep
// calling the system's own declarations.
//
// The first call loads the library from the system folder (never from the
// program's or the current folder), looks the function up, stores it in the
// slot for every later call and forwards the call. The library then stays
// loaded for the rest of the process, as an imported one would. When the
// library or the function is missing, the call answers the failure value its
// entry gives, as the function itself answers a failure.
//
// A module that links a lazy_* library must not import that system library
// otherwise: the import-table check of the tests keeps it so.
#include <windows.h>

#include <cstddef>
#include <type_traits>

namespace lazy_import {

// The function `name` of the system library `library`, loaded from the
// system folder and kept loaded; null when either is missing.
inline void* FindSystemFunction(const char* library, const char* name) {
    HMODULE module = LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}

// An argument's size on a 32-bit stack: references go as pointers, and
// every argument takes whole 4-byte slots.
template <typename Argument>
constexpr size_t StackBytes() {
    size_t size = std::is_reference_v<Argument> ? sizeof(void*) : sizeof(Argument);
    return (size + 3) / 4 * 4;
}

template <typename Pointer>
struct Stub;

template <typename Result, typename... Arguments>
struct Stub<Result(WINAPI*)(Arguments...)> {
    using Pointer = Result(WINAPI*)(Arguments...);

    // The size of the arguments on a 32-bit stack, which names a function's
    // import there ("__imp__Name@8"); meaningful in the 32-bit build only.
    static constexpr size_t kArgumentBytes = (StackBytes<Arguments>() + ... + 0);

    // Where the import slot points until the first call has bound it.
    template <Pointer* Slot, const char* Library, const char* Name, Result (*Failure)()>
    static Result WINAPI FirstCall(Arguments... arguments) {
        auto function = reinterpret_cast<Pointer>(FindSystemFunction(Library, Name));
        if (!function) return Failure();
        InterlockedExchangePointer(reinterpret_cast<void* volatile*>(Slot), reinterpret_cast<void*>(function));
        return function(arguments...);
    }
};

}  // namespace lazy_import

#if defined(__i386__)
#define ALMANOOK_IMPORT_SLOT(name, bytes) "__imp__" #name "@" #bytes
#define ALMANOOK_IMPORT_SYMBOL(name, bytes) "_" #name "@" #bytes
#define ALMANOOK_IMPORT_JUMP(name, bytes) "jmp *__imp__" #name "@" #bytes
#else
#define ALMANOOK_IMPORT_SLOT(name, bytes) "__imp_" #name
#define ALMANOOK_IMPORT_SYMBOL(name, bytes) #name
#define ALMANOOK_IMPORT_JUMP(name, bytes) "jmp *__imp_" #name "(%rip)"
#endif

// The import slot of the system function `name` (declared by the system's
// header), bound on its first call in `library` (a char array of the library's
// file name), and the function's own symbol, which jumps through the slot
// (headers that do not mark a function as imported call it by that name).
// `bytes`: the size of its arguments on a 32-bit stack, checked against the
// declaration. `failure`: a function without arguments that gives the call's
// answer when the function cannot be found.
#define ALMANOOK_LAZY_IMPORT(library, name, bytes, failure)                                                    \
    static_assert(sizeof(void*) != 4 || ::lazy_import::Stub<decltype(&::name)>::kArgumentBytes == (bytes),   \
                  #name ": the argument size does not match the declaration");                               \
    namespace lazy_import {                                                                                  \
    constexpr char kName_##name[] = #name;                                                                   \
    }                                                                                                        \
    extern "C" decltype(&::name) almanook_import_slot_##name __asm__(ALMANOOK_IMPORT_SLOT(name, bytes));    \
    decltype(&::name) almanook_import_slot_##name =                                                          \
        &::lazy_import::Stub<decltype(&::name)>::FirstCall<&almanook_import_slot_##name, library,           \
                                                           ::lazy_import::kName_##name, failure>;            \
    extern "C" __attribute__((naked)) void almanook_import_thunk_##name()                                   \
        __asm__(ALMANOOK_IMPORT_SYMBOL(name, bytes));                                                        \
    extern "C" __attribute__((naked)) void almanook_import_thunk_##name() {                                 \
        __asm__(ALMANOOK_IMPORT_JUMP(name, bytes));                                                          \
    }
