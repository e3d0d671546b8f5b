// Under AddressSanitizer, impossible allocations must fail as they do without it
// (null / error value) instead of aborting the test.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
