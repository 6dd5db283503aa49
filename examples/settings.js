// The driver's property page, for a register reached over TCP.
//
//     cscript //nologo settings.js [PORT [ADDRESS]]
var arguments = WScript.Arguments;
var ecr = new ActiveXObject("Addin.Tovex");
ecr.ConnectionType = 6; // a TCP socket
ecr.UseIPAddress = true;
ecr.IPAddress = arguments.length > 1 ? arguments(1) : "127.0.0.1";
ecr.TCPPort = arguments.length > 0 ? arguments(0) : 7778;
ecr.ShowProperties();
WScript.Echo("Connection type " + ecr.ConnectionType + ", port " + ecr.TCPPort + ", result " + ecr.ResultCode);
