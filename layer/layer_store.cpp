// The layer store.
#include <cstdlib>

#include "layer/layer.h"

int32_t aaiLayerCell[LAYER_GROUPS][LAYER_INDEXES];
LAYER* apLayer[LAYER_IDS];
uint8_t* apbLayerPixels[LAYER_IDS];
int32_t aiGroupLayerCount[LAYER_GROUPS];
int iScreenGroup;

LAYER* LayerAt(int iGroup, int iIndex) {
    if (iGroup < 0 || iGroup >= LAYER_GROUPS || iIndex < 0 || iIndex >= LAYER_INDEXES) return nullptr;
    int32_t id = aaiLayerCell[iGroup][iIndex];
    if (id < 0 || id >= LAYER_IDS) return nullptr;
    return apLayer[id];
}

void LayerInitStore() {
    for (int g = 0; g < LAYER_GROUPS; g++) {
        aiGroupLayerCount[g] = 0;
        for (int i = 0; i < LAYER_INDEXES; i++) aaiLayerCell[g][i] = -1;
    }
    for (int id = 0; id < LAYER_IDS; id++) {
        apLayer[id] = nullptr;
        apbLayerPixels[id] = nullptr;
    }
    iScreenGroup = 0;
}

void LayerFreeAll() {
    for (int g = 0; g < LAYER_GROUPS; g++) {
        for (int i = 0; i < LAYER_INDEXES; i++) {
            int32_t id = aaiLayerCell[g][i];
            if (id < 0 || id >= LAYER_IDS || !apbLayerPixels[id]) continue;
            free(apbLayerPixels[id]);
            free(apLayer[id]);
            apbLayerPixels[id] = nullptr;
            apLayer[id] = nullptr;
            aaiLayerCell[g][i] = -1;
            if (aiGroupLayerCount[g] > 0) aiGroupLayerCount[g]--;
        }
    }
}
