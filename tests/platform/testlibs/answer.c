/* A library with one entry point and no dependencies. */
int tarvo_test_answer(void) { return 42; }
