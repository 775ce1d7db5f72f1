// Resource identifiers of the single-document sample.
#pragma once

#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
