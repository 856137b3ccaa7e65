-- The demo shop sells what it holds: the sample receipt of the rule editor finds its items.
update posl2025.lager set stt = true where kid = '001' and magacin = '002' and stt is null;
