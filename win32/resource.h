#pragma once

// Resource ids shared by zelmo.rc and the code; plain macros, which the resource compiler reads.
#define ZELMO_ICON 1
#define ZELMO_LOGO 2
