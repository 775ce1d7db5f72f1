#pragma once

#include <windows.h>

namespace skarven::foundation {

// Lets tests stand in for the platform where its answers are fixed: the
// themed branches are taken only on systems that this machine is not.
namespace KRXThemeApiSeam {

using EntryPoint = void (*)();

// Loads and binds the libraries first, then makes the wrapper of the named
// entry point call replacement (null: act as if the entry point were
// missing). Returns the entry point bound before; null for an unknown name.
EntryPoint ReplaceEntryPoint(const char* name, EntryPoint replacement);

// The major Windows version (low byte of GetVersion) that style selection
// and the scheme colours go by.
int WindowsMajorVersion();
// Makes WindowsMajorVersion answer major; a negative value restores the
// system's answer.
void OverrideWindowsMajorVersion(int major);

} // namespace KRXThemeApiSeam

} // namespace skarven::foundation
