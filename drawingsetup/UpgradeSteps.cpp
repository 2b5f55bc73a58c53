// The upgrade steps in the order they run, each under its threshold: a step runs when the drawing's data
// version is below it.
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/StepsLate.h"
#include "drawingsetup/StepsMarking.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"

namespace {

const UpgradeStep kSteps[] = {
    // Early identity, busbars, leaders, transformers, switching and distribution devices. The luminaires
    // refreshed from the receiver catalogue.
    {1, UpgradeBelow1}, {2, UpgradeBelow2}, {4, UpgradeBelow4}, {6, UpgradeBelow6}, {10, UpgradeBelow10},
    {12, UpgradeBelow12}, {13, UpgradeBelow13}, {14, UpgradeBelow14}, {15, UpgradeBelow15},
    {16, UpgradeBelow16}, {17, UpgradeBelow17}, {18, UpgradeBelow18}, {19, UpgradeBelow19},
    {20, UpgradeBelow20}, {21, UpgradeBelow21}, {23, UpgradeBelow23}, {25, UpgradeBelow25},
    {26, UpgradeBelow26}, {109, UpgradeBelow109}, {27, UpgradeBelow27}, {28, UpgradeBelow28}, {29, UpgradeBelow29},
    {30, UpgradeBelow30}, {31, UpgradeBelow31}, {33, UpgradeBelow33}, {34, UpgradeBelow34},
    {35, UpgradeBelow35},
    // Labels, settings texts, flag strings, the active source, leaders' annotation scale, rooms' calculation
    // zones, pole records.
    {39, UpgradeBelow39}, {42, UpgradeBelow42}, {43, UpgradeBelow43}, {44, UpgradeBelow44},
    {45, UpgradeBelow45}, {46, UpgradeBelow46}, {47, UpgradeBelow47}, {48, UpgradeBelow48},
    {49, UpgradeBelow49}, {54, UpgradeBelow54},
    // Numbered pole records, catalogue and photometric refreshes, impedances and the small record steps.
    {55, UpgradeBelow55}, {81, UpgradeBelow81}, {107, UpgradeBelow107}, {56, UpgradeBelow56},
    {57, UpgradeBelow57}, {58, UpgradeBelow58}, {60, UpgradeBelow60},   {61, UpgradeBelow61},
    {62, UpgradeBelow62},        {63, UpgradeBelow63}, {65, UpgradeBelow65},   {66, UpgradeBelow66},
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
    // Versions 103 to 152: identity words, insert defaults, settings values, leaders, converters, the text-block
    // places, flag strings and orders of the marking.
    {103, UpgradeBelow103}, {105, UpgradeBelow105}, {106, UpgradeBelow106}, {108, UpgradeBelow108},
    {111, UpgradeBelow111}, {112, UpgradeBelow112}, {113, UpgradeBelow113}, {114, UpgradeBelow114},
    {115, UpgradeBelow115}, {116, UpgradeBelow116}, {117, UpgradeBelow117}, {118, UpgradeBelow118},
    {119, UpgradeBelow119}, {120, UpgradeBelow120}, {121, UpgradeBelow121}, {122, UpgradeBelow122},
    {123, UpgradeBelow123}, {134, UpgradeBelow134}, {125, UpgradeBelow125}, {126, UpgradeBelow126},
    {127, UpgradeBelow127}, {128, UpgradeBelow128}, {129, UpgradeBelow129}, {130, UpgradeBelow130},
    {131, UpgradeBelow131}, {132, UpgradeBelow132}, {133, UpgradeBelow133}, {135, UpgradeBelow135},
    {136, UpgradeBelow136}, {137, UpgradeBelow137}, {138, UpgradeBelow138}, {139, UpgradeBelow139},
    {140, UpgradeBelow140}, {141, UpgradeBelow141}, {142, UpgradeBelow142}, {143, UpgradeBelow143},
    {144, UpgradeBelow144}, {145, UpgradeBelow145}, {146, UpgradeBelow146}, {147, UpgradeBelow147},
    {148, UpgradeBelow148}, {149, UpgradeBelow149}, {150, UpgradeBelow150}, {151, UpgradeBelow151},
    {152, UpgradeBelow152},
};

}  // namespace

std::span<const UpgradeStep> DrawingUpgradeSteps() { return kSteps; }
std::span<const UpgradeStep> DrawingUpgradeSteps2() { return kSteps2; }
