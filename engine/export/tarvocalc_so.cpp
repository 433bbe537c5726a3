// Translation unit of the shared library itself; the entry points live in the
// engine's static library (entry.cpp) and are pulled in whole.
