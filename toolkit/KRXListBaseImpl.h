#pragma once
// Every operation of the list body, for the two files that build it over a
// plain window and over a view.

#include "KRXListBase.h"
#include "KRXLabelEditCopy.h"

#include "MemDC.h"
#include "ThemeApi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "KRXListBaseCore.inl"
#include "KRXListBaseColumns.inl"
#include "KRXListBaseItems.inl"
#include "KRXListBaseLayout.inl"
#include "KRXListBasePaint.inl"
#include "KRXListBaseInput.inl"
#include "KRXListBaseKeys.inl"
#include "KRXListBaseWindow.inl"
#include "KRXListBaseEdit.inl"
