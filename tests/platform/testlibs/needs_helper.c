/* Depends on the helper library, which the loader cannot find. */
int tarvo_test_helper_value(void);
int tarvo_test_via_helper(void) { return tarvo_test_helper_value() + 1; }
