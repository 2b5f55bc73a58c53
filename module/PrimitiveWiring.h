#pragma once
// The insert dialogs change an element's primitive type through the connection objects' conversions: a line or
// polyline becomes a connection object and back, the element's records and links following the new entity.

void WirePrimitiveConversions();
