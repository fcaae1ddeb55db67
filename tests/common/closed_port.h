#pragma once
// A local address that refuses every connection.
#include <QString>

namespace testing_support {

// "http://127.0.0.1:<port>" of a port this program holds bound without
// listening for as long as it runs: connections to it are refused at once,
// and no other program can take the port meanwhile.
QString ClosedLocalUrl();

}  // namespace testing_support
