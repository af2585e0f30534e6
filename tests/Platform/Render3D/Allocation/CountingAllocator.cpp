// The counting operator new and delete that the game's allocation tests use, for this program.
#include "Velmora.AppMain/Allocation/CountingAllocator.cpp"
