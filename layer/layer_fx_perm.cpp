// The scatter effect's 2 x 2 pixel-order table.
#include "layer/layer_cmd.h"

// The table arrives with the scatter effect; until then there is nothing to fill.
void LayerFxInitPermTable() {}
