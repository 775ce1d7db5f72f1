// The list body over a document view.
#include "KRXListBaseImpl.h"

template class KRXListBase_T<CView>;
