#pragma once
// Gives the settings dialog the scheme's network-file services and the network parameters dialog.

void WirePreferenceNetwork();
