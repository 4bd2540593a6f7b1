// Must not build: the form layer cannot see the Qt front end's headers.
#include "gui/shell/mainwindow.h"
