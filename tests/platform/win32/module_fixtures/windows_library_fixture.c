/* A Windows DLL with one export: a module built for another machine. */
__declspec(dllexport) int DllRegisterServer(void) { return 0; }
int DllMain(void* instance, unsigned reason, void* reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return 1;
}
