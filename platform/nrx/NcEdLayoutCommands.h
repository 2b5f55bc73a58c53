#pragma once
// The host offers here: the commands that switch between model space and a layout and between a layout's
// paper space and its floating viewports, make viewports and freeze layers in them.
// Our stand-in: MODEL; -LAYOUT with its Set option only (the layouts of the drawing by name, "Model"
// included); MVIEW by two corners; MSPACE into the first floating viewport, PSPACE back to paper space;
// -VPLAYER freezing or thawing named layers (comma-separated) in the current or in all viewports.

class NcEdCommandStack;

namespace nced {

void registerLayoutCommands(NcEdCommandStack* stack);

}  // namespace nced
