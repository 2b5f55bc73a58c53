#pragma once
// ElementsExplode: every connection object and leader object of the model space replaced by the plain
// entities that draw it, on the object's layer and without element records.

void ElementsExplode();
