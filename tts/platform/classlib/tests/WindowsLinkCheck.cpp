// Built for Windows only, never run: every public member of the class
// library is called once, so the link shows that nothing is missing.
#include "classlib/ClassLib.h"

int main(int argc, char** argv) {
  CString name(argc > 1 ? argv[1] : "C:\\srv\\host.exe");
  name = L" Microsoft Sam ";
  name.TrimLeft();
  name.TrimRight();
  CString path = name.Left(name.ReverseFind('\\') + 1) + "Temp.wav";
  path += "";
  BSTR wide = path.AllocSysString();
  SysFreeString(wide);
  CFile file;
  if (file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
    try {
      char buffer[46];
      file.Read(buffer, static_cast<UINT>(file.GetLength() % sizeof buffer));
      file.Close();
    } catch (CFileException* e) {
      e->Delete();
    }
  }
  if (argc > 2) AfxMessageBox(path);
  return name.IsEmpty() ? 1 : 0;
}
