/*
 * Gathers this module's own listening functions into one table, built once on first use.
 */
#include "internal.h"

namespace fretloom::listen {

const Functions& LinkedFunctions()
{
    static const Functions functions{OpenInput, ReadInput, CloseInput, ListSources,
                                     NewDetector, Detect, WindowFrames, DeleteDetector};
    return functions;
}

}  // namespace fretloom::listen
