// Must not build: the music layer cannot see the form layer's headers.
#include "app/frmmain.h"
