#pragma once

/// Makes an allocation of this thread fail as the system's would, with std::bad_alloc: the test's binary replaces the
/// ordinary `operator new` with one that counts down on each thread and otherwise allocates as always.
namespace FailingAllocation {

/// The `count`-th allocation from now on the calling thread throws; 1 is the next one. 0 fails none.
void FailOnThisThread(int count = 1);
/// Whether the allocation that was set to fail has failed.
bool HasFailed();

}
