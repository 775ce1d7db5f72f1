// The list body over a plain window.
#include "KRXListBaseImpl.h"

template class KRXListBase_T<CWnd>;
