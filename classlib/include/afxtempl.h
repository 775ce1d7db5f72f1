// The collection templates: CArray, CList, CMap and the typed pointer
// wrappers, with the non-template collections they are usually built on.
#pragma once

#include "afxcoll.h"
