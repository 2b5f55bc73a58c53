#pragma once
// Small interactive operations other commands build on, and the command that moves a block's base point.

// The command sbbc: asks for a block reference, then for the new base point of its block.
void SetBlockBasePointCommand();
