// The dialog sample's one application object.
#include "PenboxApp.h"

CPenboxApp theApp;
