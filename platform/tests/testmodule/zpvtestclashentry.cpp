#include "platform/functionregistry.h"

// A second test deliverable that registers ADD too, as two modules of a broken build might.
ZPV_FUNCTION(ADD)
{
    result = args[0].number() + args[1].number() + 1000;
}
