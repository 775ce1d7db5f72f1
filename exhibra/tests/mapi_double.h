// A stand-in for the mail system's library, built as MAPI32.DLL beside the
// test executable. It records every call and answers as the test says.
// Tests load it first and keep it loaded, so that what it records survives
// the order page freeing the library after each press.
#pragma once
#include <windows.h>

struct MapiDoubleScript {
    ULONG logonResult;
    ULONG resolveResult;
    ULONG sendResult;
    // Changes the working folder during the logon and during the sending,
    // as a mail system may.
    BOOL changeFolder;
};

using MapiDoubleSetScriptFn = void(__stdcall*)(const MapiDoubleScript* script);
// The calls since the script was set, one line each.
using MapiDoubleCallsFn = const char*(__stdcall*)();
