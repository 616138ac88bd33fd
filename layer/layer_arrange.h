// The commands that rearrange layer cells without loading pictures: swap,
// copy and delete, and the copy's two steps.
#pragma once
#include <cstdint>

// Opcode 2: exchanges the contents of two cells.
void CmdLayerSwap();
// Opcode 5: duplicates a layer, pixels and attributes, into another cell.
void CmdLayerCopy();
// Opcode 6: empties a cell and frees its layer.
void CmdLayerDelete();

// Gives the destination cell's layer a copy of the source's pixels and its
// attributes. 0, or -1 after the message and the quit request.
int LayerCopyPixels(int iSrcGroup, int iSrcIndex, int iDstGroup, int iDstIndex);
// Copies position, size, mask, opacity, rule, blend, kind and visibility;
// the text fields stay the destination's own.
void LayerCopyAttributes(int iSrcGroup, int iSrcIndex, int iDstGroup, int iDstIndex);
