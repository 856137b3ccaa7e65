#pragma once

// How ROBNO reads a list pasted for its labels, for a test of the program that hands it one.

#include "modules/robno/robnolista.h"
