-- Report definitions are administrators' data: their scripts run on every workstation.
select zastita.administratorska('root.vd_report');
select zastita.administratorska('root.vd_report_link');
