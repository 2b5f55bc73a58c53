// The host of the precompiled headers: an object of its own for each, which the folder libraries and test
// programs take them from.
