#pragma once
// Reference-record layouts of elements (the places and parts of their marking texts): the layout of a
// template element given to a set of elements, the marking texts replaced, and the template walk of cep.

// Command handlers.
void SpravRecCopy();
void ReplaceAndChangeSprawRec();
void mt();
void cep();
