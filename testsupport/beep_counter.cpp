/*
 * Finds the slot of the running executable's import table that holds the address of MessageBeep
 * and puts a counting function there. The constructor zeroes the tally, saves the old address and
 * patches the slot; the destructor writes the saved address back. The tally is one global of the
 * process, which a new counter resets.
 */
#include "beep_counter.h"

#include <cstring>

namespace krx::test {

namespace {

LONG g_beeps = 0;

// The increment is interlocked because beeps may come from several threads.
BOOL WINAPI CountBeep(UINT)
{
    ::InterlockedIncrement(&g_beeps);
    return TRUE;
}

// The import-table entry through which the module calls dll!function, or
// null when the module does not import it by name.
void** FindImport(HMODULE module, const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0;
         ++entry) {
        // The loader overwrites FirstThunk with addresses, so names can be read only through
        // OriginalFirstThunk.
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), dll) != 0 || entry->OriginalFirstThunk == 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        // Both arrays run in parallel, so the slot pointer must advance even past entries that are
        // skipped.
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal holds a number here, not the offset of a name.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

void Replace(void** slot, void* value)
{
    // The import table may lie in read-only pages. If they cannot be made writable, the slot keeps
    // its value.
    DWORD protection = 0;
    if (::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
        *slot = value;
        ::VirtualProtect(slot, sizeof *slot, protection, &protection);
    }
}

} // namespace

BeepCounter::BeepCounter() : m_slot(FindImport(::GetModuleHandleA(nullptr), "user32.dll", "MessageBeep"))
{
    g_beeps = 0;
    if (m_slot != nullptr) {
        m_original = *m_slot;
        Replace(m_slot, reinterpret_cast<void*>(&CountBeep));
    }
}

BeepCounter::~BeepCounter()
{
    if (m_slot != nullptr)
        Replace(m_slot, m_original);
}

int BeepCounter::Count() const
{
    return static_cast<int>(g_beeps);
}

} // namespace krx::test
