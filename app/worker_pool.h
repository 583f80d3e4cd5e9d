// Runs a batch of independent jobs in worker processes (one engine per process: the engine is one per
// program) and hands back their results in job order, so a search is deterministic whatever the job count.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace App {

// Calls work(i) for every i in [0, count) across `jobs` forked workers; each result is a line of text (no
// newline) returned in index order. A worker that dies leaves its unfinished results empty.
std::vector<std::string> RunInWorkers(int count, int jobs, const std::function<std::string(int)>& work);

// The number of cores to use by default.
int DefaultJobs();

}  // namespace App
