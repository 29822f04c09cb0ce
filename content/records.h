// The embedded record list: the pointer sprites' index rows, then the
// hotspot records, read strictly in order through one cursor.
#pragma once
#include <cstdint>

// Puts the read position back on the first record (part of the runtime set-up).
void RestoreRecords();
// Returns the next value of the list and moves past it; 0 once the list is used up.
int32_t ReadRecord();
// How many values remain after the read position.
int RecordsLeft();
