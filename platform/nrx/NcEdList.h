#pragma once
// The host offers here: its LIST command, which prints what each selected entity holds on the command line.
// Our stand-in: the entity's kind, layer and handle, then the lines of the entity's own list function, which an
// application's class registers for itself at load (and removes at unload).

class NcDbEntity;

// Prints the entity's lines after the common ones; the entity is open for read.
using NcEdListFunction = void (*)(const NcDbEntity* entity);

// Registers the list function of the class of that name (replacing one registered before); null removes it.
void ncedSetListFunction(const wchar_t* className, NcEdListFunction function);
// What LIST prints of the entity: the common lines, then those of the first list function registered for its
// class or one of its parents.
void ncedListEntity(const NcDbEntity* entity);
