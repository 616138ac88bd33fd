// The compositor. Layers are not composed yet.
#include "layer/layer.h"

void LayerCompose() {}
