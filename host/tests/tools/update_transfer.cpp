// The updater's transfer process as the test variant runs it, for the tests of the updater that
// go through a real process and a real server.
#include "update/transfer_process.hpp"

int main() { return zentrel::update::run_update_transfer(zentrel::update::LoopbackHttp::kAllowed); }
