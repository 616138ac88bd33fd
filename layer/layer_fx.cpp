// Picture effects: the layer command's effect list applied to a layer.
#include "layer/layer_cmd.h"

// Applying the effects comes later; until then the list is kept and no pixel changes.
void LayerApplyEffects(int32_t) {}
