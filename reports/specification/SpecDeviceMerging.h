#pragma once
// The merging of equal designed devices with equal (or contained) compositions.

#include "reports/specification/SpecCollection.h"

// The merging of MergeSpecDevices; the devices merged into others stay in the list.
void MergeSpecDeviceList(SpecDevList& devices, SpecDevList& merged);
