// The upgrade steps in the order they run, each under its threshold: a step runs when the drawing's data
// version is below it. A null step is not built yet.
#include "drawingsetup/UpgradeDriver.h"

namespace {

const UpgradeStep kSteps[] = {
    // Early identity, busbars, leaders, transformers, switching and distribution devices.
    {1, nullptr}, {2, nullptr}, {4, nullptr}, {6, nullptr}, {10, nullptr}, {12, nullptr}, {13, nullptr},
    {14, nullptr}, {15, nullptr}, {16, nullptr}, {17, nullptr}, {18, nullptr}, {19, nullptr}, {20, nullptr},
    {21, nullptr}, {23, nullptr}, {25, nullptr}, {26, nullptr}, {109, nullptr}, {27, nullptr}, {28, nullptr},
    {29, nullptr}, {30, nullptr}, {31, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr},
    // Labels, settings texts, flag strings, the active source, leaders and rooms, pole records.
    {39, nullptr}, {42, nullptr}, {43, nullptr}, {44, nullptr}, {45, nullptr}, {46, nullptr}, {47, nullptr},
    {48, nullptr}, {49, nullptr}, {54, nullptr},
    // Numbered pole records, catalogue refreshes, impedances and the small record steps.
    {55, nullptr}, {81, nullptr}, {107, nullptr}, {56, nullptr}, {57, nullptr}, {58, nullptr}, {60, nullptr},
    {61, nullptr}, {62, nullptr}, {63, nullptr}, {65, nullptr}, {66, nullptr}, {69, nullptr}, {70, nullptr},
    {72, nullptr}, {73, nullptr}, {74, nullptr}, {76, nullptr}, {77, nullptr},
};

const UpgradeStep kSteps2[] = {
    // Marking orders and text blocks, insert defaults, switching-device types.
    {78, nullptr}, {79, nullptr}, {80, nullptr}, {82, nullptr}, {83, nullptr}, {84, nullptr}, {85, nullptr},
    {86, nullptr}, {87, nullptr}, {88, nullptr}, {89, nullptr}, {91, nullptr}, {92, nullptr}, {93, nullptr},
    {94, nullptr}, {95, nullptr}, {96, nullptr}, {97, nullptr}, {98, nullptr}, {99, nullptr}, {100, nullptr},
    {101, nullptr}, {110, nullptr}, {102, nullptr},
    // Versions 103 to 152.
    {103, nullptr}, {105, nullptr}, {106, nullptr}, {108, nullptr}, {111, nullptr}, {112, nullptr},
    {113, nullptr}, {114, nullptr}, {115, nullptr}, {116, nullptr}, {117, nullptr}, {118, nullptr},
    {119, nullptr}, {120, nullptr}, {121, nullptr}, {122, nullptr}, {123, nullptr}, {134, nullptr},
    {125, nullptr}, {126, nullptr}, {127, nullptr}, {128, nullptr}, {129, nullptr}, {130, nullptr},
    {131, nullptr}, {132, nullptr}, {133, nullptr}, {135, nullptr}, {136, nullptr}, {137, nullptr},
    {138, nullptr}, {139, nullptr}, {140, nullptr}, {141, nullptr}, {142, nullptr}, {143, nullptr},
    {144, nullptr}, {145, nullptr}, {146, nullptr}, {147, nullptr}, {148, nullptr}, {149, nullptr},
    {150, nullptr}, {151, nullptr}, {152, nullptr},
};

}  // namespace

std::span<const UpgradeStep> DrawingUpgradeSteps() { return kSteps; }
std::span<const UpgradeStep> DrawingUpgradeSteps2() { return kSteps2; }
