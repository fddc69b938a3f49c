#!/bin/bash
# The GNU parallel recipes of docs/command-line.md, run for real: the "machines" m1 and m2 are
# one throwaway sshd on 127.0.0.1 with its own host key, user key and port.
# Usage: parallel_ssh.sh PATH-OF-pictavo-resize
# Exit status: 0 passed, 1 a check failed, 77 skipped (sshd cannot start here).
set -euo pipefail
export LC_ALL=C

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }

[ $# -eq 1 ] || { echo "usage: $0 PATH-OF-pictavo-resize" >&2; exit 2; }
# The remote side runs the command through the login shell, whose PATH need
# not hold the binary.
bin=$(readlink -f -- "$1")
[ -x "$bin" ] || fail "$1 is not an executable file"
for tool in parallel ssh ssh-keygen rsync; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
sshd=/usr/sbin/sshd
[ -x "$sshd" ] || skip "sshd cannot start: $sshd is not installed"

work=$(mktemp -d)
sshd_pid=
made_remote_parallel_dir=
masters=()
stop() {
    for machine in "${masters[@]}"; do
        ssh -F "$cfg" -O exit "$machine" 2>/dev/null || true
    done
    if [ -n "$sshd_pid" ]; then
        kill "$sshd_pid" 2>/dev/null || true
        wait "$sshd_pid" 2>/dev/null || true
    fi
    [ -z "$made_remote_parallel_dir" ] || rmdir "$made_remote_parallel_dir/tmp" "$made_remote_parallel_dir" 2>/dev/null || true
    rm -rf -- "$work"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
cd "$work"
# parallel keeps its own files away from the user's home.
export PARALLEL_HOME=$work/parallel-home

# --- the sshd -----------------------------------------------------------------
mkdir ssh
ssh-keygen -q -t ed25519 -N '' -C pictavo-test-host -f ssh/host_key
ssh-keygen -q -t ed25519 -N '' -C pictavo-test-user -f ssh/user_key
cp ssh/user_key.pub ssh/authorized_keys
user=$(id -un)
cat > ssh/sshd_config <<EOF
ListenAddress 127.0.0.1
HostKey $work/ssh/host_key
AuthorizedKeysFile $work/ssh/authorized_keys
AllowUsers $user
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
StrictModes no
PidFile $work/ssh/sshd.pid
EOF

# A root sshd needs its privilege separation folder, which only a running
# service would have made; it stays, as the service would leave it.
if [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
    mkdir -m 0755 /run/sshd
fi

log=$work/ssh/sshd.log
"$sshd" -t -f ssh/sshd_config -E "$log" || skip "sshd cannot start: its configuration is refused: $(tail -n 5 "$log")"

# The port is free when sshd manages to listen on it; another one is tried
# when it is taken. The range stays below the ports the kernel hands out to
# outgoing connections.
port=
for attempt in 1 2 3 4 5; do
    candidate=$((20000 + RANDOM % 12000))
    : > "$log"
    "$sshd" -D -f ssh/sshd_config -p "$candidate" -E "$log" &
    sshd_pid=$!
    for _ in $(seq 100); do
        grep -q "Server listening on 127.0.0.1 port $candidate" "$log" && break
        kill -0 "$sshd_pid" 2>/dev/null || break
        sleep 0.1
    done
    if grep -q "Server listening on 127.0.0.1 port $candidate" "$log"; then
        port=$candidate
        break
    fi
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
    sshd_pid=
    grep -q "Address already in use" "$log" || break
done
[ -n "$port" ] || skip "sshd cannot start: $(tail -n 5 "$log")"

echo "[127.0.0.1]:$port $(cat ssh/host_key.pub)" > ssh/known_hosts
cfg=$work/ssh/ssh_config
cat > "$cfg" <<EOF
Host m1
    HostName 127.0.0.1
Host m2
    HostName 127.0.0.1
Host *
    Port $port
    User $user
    IdentityFile $work/ssh/user_key
    IdentitiesOnly yes
    IdentityAgent none
    UserKnownHostsFile $work/ssh/known_hosts
    GlobalKnownHostsFile /dev/null
    StrictHostKeyChecking yes
    BatchMode yes
    LogLevel ERROR
    ControlPath $work/ssh/%n.mux
EOF
# One login per machine, shared by every later ssh and rsync: a login costs
# far more than the small jobs here.
for machine in m1 m2; do
    ssh -F "$cfg" -o ControlMaster=yes -f -N "$machine" >/dev/null 2>>ssh/client.log \
        || fail "cannot log in to $machine through ssh: $(tail -n 5 ssh/client.log) $(tail -n 5 "$log")"
    masters+=("$machine")
    [ "$(ssh -F "$cfg" "$machine" echo logged in)" = "logged in" ] || fail "cannot run a command on $machine"
done

# --- the pictures ---------------------------------------------------------------
# Uncompressed 8-bit grey TIFF files: simple enough to write from the shell.
# The header is gathered as printf escapes in $header.
little_endian() { # VALUE BYTES
    local i
    for ((i = 0; i < $2; i++)); do
        printf -v header '%s\\x%02x' "$header" $(($1 >> 8 * i & 255))
    done
}
ifd_entry() { # TAG TYPE(3 short, 4 long) VALUE
    little_endian "$1" 2
    little_endian "$2" 2
    little_endian 1 4
    little_endian "$3" $((2 * $2 - 4))
    little_endian 0 $((8 - 2 * $2))
}
write_tiff() { # PATH WIDTH HEIGHT GREY
    local width=$2 height=$3 grey
    header='II'
    little_endian 42 2
    little_endian 8 4
    little_endian 9 2
    ifd_entry 256 4 "$width"
    ifd_entry 257 4 "$height"
    ifd_entry 258 3 8
    ifd_entry 259 3 1
    ifd_entry 262 3 1
    ifd_entry 273 4 $((8 + 2 + 9 * 12 + 4))
    ifd_entry 277 3 1
    ifd_entry 278 4 "$height"
    ifd_entry 279 4 $((width * height))
    little_endian 0 4
    printf -v grey '\\%03o' "$4"
    {
        printf '%b' "$header"
        head -c $((width * height)) /dev/zero | tr '\0' "$grey"
    } > "$1"
}

names=()
for i in $(seq 1 11); do names+=("IMG_$i.tif"); done
names+=("summer trip 12.tiff")
mkdir in
for i in "${!names[@]}"; do
    write_tiff "in/${names[$i]}" $((96 + 4 * i)) $((72 + 2 * i)) $((20 * i))
done
# A few of them for the machines that do not share the files.
transferred=("${names[@]:0:3}" "${names[-1]}")
mkdir -p photos/in
for name in "${transferred[@]}"; do cp "in/$name" photos/in/; done

expected_outputs() { # NAME...
    local name
    for name in "$@"; do printf '%s\n' "${name%.*}.jpg"; done | sort
}
# Every expected file exactly once, nothing else (no temporary files), each a JPEG.
check_outputs() { # FOLDER NAME...
    local folder=$1 file magic
    shift
    [ "$(cd "$folder" && find . -mindepth 1 -printf '%P\n' | sort)" = "$(expected_outputs "$@")" ] \
        || fail "$folder holds $(cd "$folder" && find . -mindepth 1 -printf '"%P"\n' | sort | tr '\n' ' ')expected one JPEG per input: $(expected_outputs "$@" | tr '\n' ' ')"
    while IFS= read -r file; do
        magic=
        IFS= read -r -d '' -n 2 magic < "$folder/$file" || true
        [ "$magic" = $'\xff\xd8' ] || fail "$folder/$file is not a JPEG file"
    done < <(expected_outputs "$@")
}
# Jobs on both machines, every one a success.
check_joblog() { # JOBLOG
    local hosts
    hosts=$(tail -n +2 "$1" | cut -f 2 | sort -u | tr '\n' ' ')
    [ "$hosts" = "m1 m2 " ] || fail "the jobs of $1 ran on $hosts instead of m1 and m2"
    [ "$(tail -n +2 "$1" | cut -f 7 | sort -u)" = 0 ] || fail "a job failed: $(cat "$1")"
}
# Names, inodes, times and contents of a folder's files.
fingerprint() { (cd "$1" && stat -c '%n %i %y %s' -- * && cat -- * | cksum); }
# A rerun with --resume starts nothing and leaves every written file alone.
check_rerun() { # JOBLOG FOLDER RUN...
    local joblog=$1 folder=$2 joblog_before files_before
    shift 2
    joblog_before=$(cat "$joblog")
    files_before=$(fingerprint "$folder")
    "$@" || fail "the rerun exited with $?"
    [ "$(cat "$joblog")" = "$joblog_before" ] || fail "the rerun started jobs: $(tail -n +2 "$joblog")"
    [ "$(fingerprint "$folder")" = "$files_before" ] || fail "the rerun changed files in $folder"
}

# --- shared files: both machines see the same paths ----------------------------
shared_run() {
    find "$work/in" -maxdepth 1 -type f -print0 |
        parallel --will-cite --ssh "ssh -F $cfg" \
            -0 --sshlogin 1/m1,1/m2 --joblog "$work/shared.joblog" --resume -X \
            "$bin" --quiet -o "$work/out" -W 64 {}
}
shared_run || fail "the shared-files run exited with $?"
check_outputs out "${names[@]}"
check_joblog shared.joblog
check_rerun shared.joblog out shared_run
check_outputs out "${names[@]}"

# --- transferred files: copied to a folder of the job's own on the machine -------
# That folder is .parallel/tmp/HOST-PID-SEQ in the home folder over there.
remote_home=$(ssh -F "$cfg" m1 pwd)
[ -d "$remote_home/.parallel" ] || made_remote_parallel_dir=$remote_home/.parallel
transfer_run() {
    local status=0
    cd "$work/photos"
    find in -maxdepth 1 -type f -print0 |
        parallel --will-cite --ssh "ssh -F $cfg" \
            -0 --sshlogin 1/m1,1/m2 --joblog "$work/transfer.joblog" --resume -X \
            --workdir ... --transferfile {} --return out --cleanup \
            "$bin" --quiet -o out -W 64 {} &
    parallel_pid=$!
    wait "$parallel_pid" || status=$?
    cd "$work"
    return "$status"
}
transfer_run || fail "the transferred-files run exited with $?"
check_outputs photos/out "${transferred[@]}"
check_joblog transfer.joblog
[ "$(tail -n +2 transfer.joblog | awk -F '\t' '$5 > 0 && $6 > 0' | wc -l)" = "$(tail -n +2 transfer.joblog | wc -l)" ] \
    || fail "a job of the transferred-files run moved no files: $(cat transfer.joblog)"
left=$(find "$remote_home/.parallel/tmp" -maxdepth 1 -name "*-$parallel_pid-*" 2>/dev/null || true)
[ -z "$left" ] || fail "the machines kept the job folders $left"
check_rerun transfer.joblog photos/out transfer_run
check_outputs photos/out "${transferred[@]}"
check_outputs out "${names[@]}"

echo "PASS: GNU parallel over ssh on m1 and m2 (port $port): ${#names[@]} shared and ${#transferred[@]} transferred pictures"
