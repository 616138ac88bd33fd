// Puts the engine's own state back to what it is at program load: frees what
// it owns, then clears the script, layer, display, sound and text globals.
// AppResetState runs it first.
#pragma once

void AppResetEngineState();
