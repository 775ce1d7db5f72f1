/*
 * Asks Windows for the largest character size of the OEM code page; a failed query counts as
 * single-byte.
 */
#include "KRXEditDoubleByte.h"

namespace {

BOOL OemCodePageIsDoubleByte()
{
    CPINFO info = {};
    return GetCPInfo(GetOEMCP(), &info) && info.MaxCharSize > 1;
}

} // namespace

BOOL KRXEditIsDoubleByte()
{
    static const BOOL doubleByte = OemCodePageIsDoubleByte();
    return doubleByte;
}
