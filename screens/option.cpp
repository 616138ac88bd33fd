// The option screen.
#include "screens/screens.h"

void ScrOptionLoadImages() {}
