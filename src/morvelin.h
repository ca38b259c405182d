// The program's first names, in one place: the
// reader `kinyer` and the splitter `szetvalaszt`, the record `fuggoseg`,
// the attribute universe `attributal` and `racionalizal`, one step of the
// chase `Egyenlosit`, and the test `Vmentes`. They stay Hungarian, as the
// first version named them, so that it can still be read beside them; the
// units around them grew English names as the program grew.
#pragma once

#include "chase/passes.h"           // Egyenlosit
#include "drivers/lossless_test.h"  // Vmentes
#include "problem/problem.h"        // fuggoseg
#include "problem/tableau.h"        // attributal, racionalizal
#include "reading/input.h"          // kinyer, szetvalaszt
