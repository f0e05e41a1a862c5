// The patient file's "Felirt gyogyszerek": a saved prescription appended
// to whatever the practice-management system wrote. The input is the
// patient file.
#include "fuzzsupport.h"

#include "platform/files.h"
#include "platform/profile.h"
#include "pages/rp/rprecord.h"

using vmfuzz::check;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    vmfuzz::quietPlatform();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(vmfuzz::bytes(data, size));
    const std::string file = vmfuzz::writeFile("beteg.ini", input);
    const std::string before = vm::profile::getString(file, "BetegAdatok", vm::kFelirtKey, "");
    const std::string name = vm::profile::getString(file, "BetegAdatok", "Beteg neve", "Beteg neve");
    const std::string record = "NEV;1;No.;ALT;H;D.S.:;I10H0;;200100113;ALT;;~";

    // Another patient, or none at all (a file without a patient section,
    // an empty one included): the file stays as it was.
    const vm::PatientStamp read = vm::PatientStampOf(file);
    vm::PatientStamp other = read;
    other.name += "x";
    const vm::AppendResult refused = vm::AppendFelirtGy(file, record, other);
    if (read.read)
        check(refused == vm::AppendResult::PatientChanged, "another patient is refused");
    else
        check(refused == vm::AppendResult::NoPatient, "a file without a patient is refused");
    check(vm::files::readAll(file) == input, "a refused save changes no byte");

    const vm::AppendResult r = vm::AppendFelirtGy(file, record, read);
    check(read.read || r == vm::AppendResult::NoPatient, "nothing is saved without a patient");
    check(read.read || vm::files::readAll(file) == input, "a save without a patient changes no byte");
    if (r == vm::AppendResult::Written) {
        check(vm::profile::getString(file, "BetegAdatok", vm::kFelirtKey, "") == before + record,
              "the record is appended to the whole value");
        check(vm::profile::getString(file, "BetegAdatok", "Beteg neve", "Beteg neve") == name,
              "the patient stays");
    }
    return 0;
}
