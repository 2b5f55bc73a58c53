#pragma once
// The command InsertMarkPoint: a point entity picked by the user that the marking knows as a marking point
// ("KVE_WHAT" 1 "Элемент графиков", 6 "ТОЧКА_МАРКИРОВКИ").

void InsertMarkPoint();
