/* Calls a function that no library defines. */
int tarvo_test_never_defined(void);
int tarvo_test_call_missing(void) { return tarvo_test_never_defined(); }
