// The upgrade steps in the order they run, each under its threshold: a step runs when the drawing's data
// version is below it. A null step is not built yet.
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/StepsLate.h"
#include "drawingsetup/StepsMarking.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"

namespace {

const UpgradeStep kSteps[] = {
    // Early identity, busbars, leaders, transformers, switching and distribution devices. The leaders' capture
    // of the step below 1 waits for the leader object; the luminaire refresh below 27 for the photometry.
    {1, UpgradeBelow1, false}, {2, UpgradeBelow2}, {4, UpgradeBelow4}, {6, UpgradeBelow6}, {10, UpgradeBelow10},
    {12, UpgradeBelow12}, {13, UpgradeBelow13}, {14, UpgradeBelow14}, {15, UpgradeBelow15},
    {16, UpgradeBelow16}, {17, UpgradeBelow17}, {18, UpgradeBelow18}, {19, UpgradeBelow19},
    {20, UpgradeBelow20}, {21, UpgradeBelow21}, {23, UpgradeBelow23}, {25, UpgradeBelow25},
    {26, UpgradeBelow26}, {109, UpgradeBelow109}, {27, nullptr}, {28, UpgradeBelow28}, {29, UpgradeBelow29},
    {30, UpgradeBelow30}, {31, UpgradeBelow31}, {33, UpgradeBelow33}, {34, UpgradeBelow34},
    {35, UpgradeBelow35},
    // Labels, settings texts, flag strings, the active source, leaders and rooms, pole records. The leaders'
    // annotation scale below 46 waits for the leader object, the rooms' calculation zones below 48 for the
    // lighting calculation.
    {39, UpgradeBelow39}, {42, UpgradeBelow42}, {43, UpgradeBelow43}, {44, UpgradeBelow44},
    {45, UpgradeBelow45}, {46, nullptr},         {47, UpgradeBelow47}, {48, nullptr},
    {49, UpgradeBelow49}, {54, UpgradeBelow54},
    // Numbered pole records, catalogue refreshes, impedances and the small record steps. The luminaire
    // steps below 60 to 62 wait for the photometry.
    {55, UpgradeBelow55}, {81, UpgradeBelow81}, {107, UpgradeBelow107}, {56, UpgradeBelow56},
    {57, UpgradeBelow57}, {58, UpgradeBelow58}, {60, nullptr},          {61, nullptr},
    {62, nullptr},        {63, UpgradeBelow63}, {65, UpgradeBelow65},   {66, UpgradeBelow66},
    {69, UpgradeBelow69}, {70, UpgradeBelow70}, {72, UpgradeBelow72},   {73, UpgradeBelow73},
    {74, UpgradeBelow74}, {76, UpgradeBelow76}, {77, UpgradeBelow77},
};

const UpgradeStep kSteps2[] = {
    // Marking orders and text blocks, insert defaults, leaders' values, switching-device types.
    {78, UpgradeBelow78},   {79, UpgradeBelow79},   {80, UpgradeBelow80},   {82, UpgradeBelow82},
    {83, UpgradeBelow83},   {84, UpgradeBelow84},   {85, UpgradeBelow85},   {86, UpgradeBelow86},
    {87, UpgradeBelow87},   {88, UpgradeBelow88},   {89, UpgradeBelow89},   {91, UpgradeBelow91},
    {92, UpgradeBelow92},   {93, UpgradeBelow93},   {94, UpgradeBelow94},   {95, UpgradeBelow95},
    {96, UpgradeBelow96},   {97, UpgradeBelow97},   {98, UpgradeBelow98},   {99, UpgradeBelow99},
    {100, UpgradeBelow100}, {101, UpgradeBelow101}, {110, UpgradeBelow110}, {102, UpgradeBelow102},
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
