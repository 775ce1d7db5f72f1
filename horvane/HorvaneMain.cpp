// The single-document sample's one application object.
#include "SDI.h"

CSdiApp theApp;
