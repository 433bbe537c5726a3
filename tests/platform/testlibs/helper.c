/* A library that another test library depends on. */
int tarvo_test_helper_value(void) { return 7; }
